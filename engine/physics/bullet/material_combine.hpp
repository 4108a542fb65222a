#pragma once
// Friction and bounciness of a contact are the mean of the two bodies' values, as game runtimes
// combine them (Bullet multiplies them, so a bouncy ball on a table of bounciness 0 would not bounce).
// Bullet keeps the combining rule in process-wide hooks: they are ours while any of our worlds lives
// and restored afterwards, so a plain Bullet world made later sees Bullet's own rule.
namespace eng::phys::bt {

class MaterialCombine {
public:
    static void Acquire();
    static void Release();
};

}  // namespace eng::phys::bt

namespace game::detail { int gameLinked = 1; }

#pragma once
// Which build this is, made at build time: a hash of the sources, the compiler and the build
// type. Two executables with the same identity play the same game step for step.
namespace app {

const char* BuildIdentity();
// git describe of the tree it was built from ("no-git" outside a checkout), for people to read.
const char* BuildDescribe();

}  // namespace app

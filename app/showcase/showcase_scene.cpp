#include "app/showcase/showcase_scene.hpp"

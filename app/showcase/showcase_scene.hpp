#pragma once
#include "engine/render/render_frame.hpp"
namespace showcase {}

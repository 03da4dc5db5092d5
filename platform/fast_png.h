// Encoding a picture as PNG quickly, for the many pictures of a stepped run.
#pragma once

#include <string>

#include "platform/pixel_frame.h"

namespace velmar::platform {

// An 8-bit RGB PNG of the frame, at 96 dots an inch as the toolkit's own pictures say. Speed before size: a
// map is mostly one background colour, so each row is stored as its difference from the row above and
// compressed as runs, several times faster than the toolkit's encoder for pictures about a fifth larger.
// Safe to call from any thread. False, with the reason, when the frame is malformed or memory runs out.
bool EncodeFastPng(const PixelFrame& frame, std::string& png, std::string& error);

}  // namespace velmar::platform

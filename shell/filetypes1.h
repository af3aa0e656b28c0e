#pragma once

#include "framework/filetype.h"

// The program's file types: the sound files it writes.
namespace FileTypes1 {

void _Initialize();
// The .bin sound file type; nullptr before _Initialize().
const fw::FileType* Binary();

} // namespace FileTypes1

#pragma once

// The shell's own bilingual texts; the conversion's live in conversion/texts.h.

#include "conversion/texts.h"

#include <string_view>

namespace shelltexts {

using conversion::Bilingual;

inline constexpr Bilingual kDropPrompt{
    "Ziehe ein .wav File in das Fenster", "Drag .wav file into the window"};

// Window titles that name the target. The radio buttons and the start say
// "sound converter", the Option menu says "Sound konverter"; both are kept.
inline constexpr Bilingual kTitlePC1600{
    "Wavefile nach PC-1600 Sound Konvertierung", "Wave to PC-1600 sound converter"};
inline constexpr Bilingual kTitlePokEmul{
    "Wavefile nach PokEmul Sound Konvertierung", "Wave to PokEmul sound converter"};
inline constexpr Bilingual kMenuTitlePC1600{
    "Wavefile nach PC-1600 Sound Konvertierung", "Wave to PC-1600 Sound konverter"};
inline constexpr Bilingual kMenuTitlePokEmul{
    "Wavefile nach PokEmul Sound Konvertierung", "Wave to PokEmul Sound konverter"};

// Shown in the format hint while a file is dragged over the window: the
// same in both languages, 23 blanks included.
inline constexpr std::string_view kDragHint = "Wavefile Format OK!                       ";

} // namespace shelltexts

#pragma once

#include <cstdint>
#include <string>

namespace conversion {

// The two kinds of sound file the converter writes.
enum class Target {
    PC1600,   // file header, playback routine, sound data
    PokEmul,  // playback routine and sound data, for the emulator
};

// Everything one request carries from the drop of a WAVE file to its save.
// The main window holds one of these; the next accepted drop renews it.
// Token strings are byte tokens ("&H" and two hexadecimal digits) laid end to
// end; see bytetoken.h.
struct ConversionState {
    std::string strZeile;             // the dropped file's bytes, then its sample area
    std::string AdresseAudioFile;     // scratch of the address entry
    std::int64_t Datengroesse = 0;    // sound data bytes (end mark included); then plus
                                      // the 131 header block bytes for the PC-1600 target,
                                      // plus routine and closing zeros (117) for PokEmul
    std::string HeaderPC1600;         // 131 tokens: file header and playback routine
    std::string HeaderPokeMul;        // 115 tokens: the playback routine alone
    std::string HighByteDatenAnfang;  // token of the load/start address's high byte
    std::string LowByteDatenAnfang;   // token of the load/start address's low byte
    std::string PrgLngLowByte;        // token of the program length's low byte
    std::string PrgLngHighByte;       // token of the program length's high byte
    std::string BinZeile;             // the sound data: period bytes, then FF
    std::string BinStringPC1600;      // the file's bytes as the save writes them
    std::int64_t HeaderLaenge = 0;    // header block bytes: 131 or 115

    // The target checked when the file was dropped. It governs the whole
    // request, so that a switch while the address prompt is shown cannot
    // mix the header of one target with the data count of the other.
    Target requestTarget = Target::PC1600;
};

} // namespace conversion

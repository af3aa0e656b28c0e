#include "soundfile.h"

#include "bytetoken.h"

#include <algorithm>

namespace conversion {

namespace {

// The file ends with the end mark and two zero bytes that no token holds:
// positions past the end of the token string read as 0.
constexpr std::int64_t kClosingZeroBytes = 2;

std::size_t nonNegative(std::int64_t count)
{
    return static_cast<std::size_t>(std::max<std::int64_t>(count, 0));
}

} // namespace

std::string_view savePrompt(Target target)
{
    return target == Target::PC1600 ? "Save PC-1600 Sound File" : "Save PokEmul Sound File";
}

const std::string& assembleSoundFile(ConversionState& state)
{
    // A save that failed to write leaves the prompt for another try; starting
    // afresh keeps that try from writing the bytes of both after each other.
    state.BinStringPC1600.clear();
    // Everything comes from the drop's target, so header block, header
    // length and data count always belong together.
    std::int64_t dataBytes = 0;
    if (state.requestTarget == Target::PC1600) {
        appendTokenBytes(state.BinStringPC1600, state.HeaderPC1600, nonNegative(state.HeaderLaenge));
        dataBytes = state.Datengroesse - state.HeaderLaenge;
    } else {
        appendTokenBytes(state.BinStringPC1600, state.HeaderPokeMul, nonNegative(state.HeaderLaenge));
        dataBytes = state.Datengroesse;
    }
    appendTokenBytes(state.BinStringPC1600, state.BinZeile, nonNegative(dataBytes + kClosingZeroBytes));
    return state.BinStringPC1600;
}

} // namespace conversion

#include "soundfile.h"

#include "bytetoken.h"
#include "sizedecision.h"
#include "soundtemplates.h"

#include <algorithm>

namespace conversion {

namespace {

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
    const std::string& headerBlock =
        state.requestTarget == Target::PC1600 ? state.HeaderPC1600 : state.HeaderPokeMul;
    appendTokenBytes(state.BinStringPC1600, headerBlock, nonNegative(state.HeaderLaenge));
    // The two closing zero bytes are positions past the end of BinZeile,
    // which read as 0.
    const std::int64_t dataBytes = soundDataBytes(state) + static_cast<std::int64_t>(kClosingZeroBytes);
    appendTokenBytes(state.BinStringPC1600, state.BinZeile, nonNegative(dataBytes));
    return state.BinStringPC1600;
}

} // namespace conversion

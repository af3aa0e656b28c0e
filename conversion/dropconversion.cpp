#include "dropconversion.h"

#include "periodconversion.h"
#include "sizedecision.h"
#include "soundtemplates.h"
#include "texts.h"
#include "wavecheck.h"

#include <utility>

namespace conversion {

namespace {

constexpr std::uint16_t kPcmFormatTag = 1;
constexpr std::uint16_t kMonoChannels = 1;
constexpr std::uint16_t kSupportedBitsPerSample = 8;

DropOutcome refuse(DropOutcome outcome, DropEnd end, const Bilingual& message,
                   std::string_view language)
{
    outcome.end = end;
    outcome.message = choose(message, language);
    return outcome;
}

} // namespace

void startDrop(ConversionState& state)
{
    state.strZeile.clear();
    state.BinStringPC1600.clear();
}

DropOutcome convertDrop(ConversionState& state, DroppedFile file, Target target,
                        bool listingOption, std::string_view language)
{
    DropOutcome outcome;
    state.strZeile = std::move(file.bytes);

    // Both blocks start afresh on every drop, so that no patch of an earlier
    // request reaches this one, whichever target it had.
    state.requestTarget = target;
    state.HeaderLaenge = static_cast<std::int64_t>(
        target == Target::PC1600 ? kPC1600BlockBytes : kPokEmulBlockBytes);
    state.HeaderPC1600 = kTemplatePC1600;
    state.HeaderPokeMul = kTemplatePokEmul;

    // An empty drop reads as zeros and so ends here.
    const WaveFormat format = readWaveFormat(state.strZeile);
    if (format.formatTag != kPcmFormatTag)
        return refuse(std::move(outcome), DropEnd::RefusedOnFormatTag, texts::kNoPcm, language);
    if (format.channels != kMonoChannels)
        return refuse(std::move(outcome), DropEnd::RefusedOnChannelCount, texts::kNoMono, language);
    const std::optional<std::string> delaySelector = delaySelectorToken(format.sampleRate);
    if (!delaySelector)
        return refuse(std::move(outcome), DropEnd::RefusedOnSampleRate, texts::kWrongRate, language);

    // The title and the patches come before the last check, so a file refused
    // on its bits per sample is already named in the title.
    outcome.windowTitle = acceptedFileTitle(file.name, file.length, format.sampleRate);
    if (target == Target::PC1600)
        patchRoutine(state.HeaderPC1600, kFileHeaderBytes, *delaySelector, titleBlockTokens(file.name));
    else
        patchRoutine(state.HeaderPokeMul, 0, *delaySelector, titleBlockTokens(file.name));

    if (format.bitsPerSample != kSupportedBitsPerSample)
        return refuse(std::move(outcome), DropEnd::RefusedOnBitsPerSample, texts::kNot8Bit, language);

    convertSamples(state, language, listingOption ? &outcome.listing : nullptr);
    outcome.converted = true;
    if (target == Target::PC1600)
        patchProgramLength(state);
    else
        countPokEmulFile(state);

    SizeDecision decision = decideSize(state.Datengroesse, language);
    outcome.end = decision.accepted ? DropEnd::Accepted : DropEnd::RefusedOnResultSize;
    outcome.message = std::move(decision.message);
    return outcome;
}

} // namespace conversion

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// Layout of the sound files, in bytes.
inline constexpr std::size_t kFileHeaderBytes = 16;     // PC-1600 file header
inline constexpr std::size_t kRoutineBytes = 115;       // Z80 playback routine
inline constexpr std::size_t kPC1600BlockBytes = kFileHeaderBytes + kRoutineBytes;  // 131
inline constexpr std::size_t kPokEmulBlockBytes = kRoutineBytes;                    // 115

// Offsets inside the playback routine.
inline constexpr std::size_t kDelaySelectorOffset = 73;
inline constexpr std::size_t kTitleBlockOffset = 89;
inline constexpr std::size_t kTitleBlockBytes = 25;     // followed by a carriage return

// Offsets inside the PC-1600 file header (16-bit fields, low byte first).
inline constexpr std::size_t kProgramLengthField = 5;
inline constexpr std::size_t kLoadAddressField = 8;
inline constexpr std::size_t kStartAddressField = 11;

// Both files end with the end mark and two zero bytes after it.
inline constexpr std::size_t kClosingZeroBytes = 2;

// The address the playback routine is assembled for.
inline constexpr std::uint16_t kRoutineOrigin = 0x80C5;

// Where a sound file may be loaded: the pocket computer keeps its own data
// above EFFFh.
inline constexpr std::int64_t kLowestLoadAddress = 0x80C5;
inline constexpr std::int64_t kHighestLoadAddress = 0xEFFF;

// The two templates as token strings with lower-case digits: the PC-1600
// header block (file header and routine, 131 tokens) and the PokEmul header
// block (the routine alone, 115 tokens).
extern const std::string_view kTemplatePC1600;
extern const std::string_view kTemplatePokEmul;

// The delay selector's token for an accepted sample rate: "&H06", "&H08" or
// "&H0B" for 6000, 8000 and 11025 samples per second; none for other rates.
std::optional<std::string> delaySelectorToken(std::uint32_t sampleRate);

// The 25 tokens of the title block and the carriage return "&H0d", from the
// dropped file's name (UTF-8). The name's first 25 characters are used; a
// shorter name is padded with blanks, a character above 255 becomes "?", and
// so does a byte that is not valid UTF-8.
std::string titleBlockTokens(std::string_view fileName);

// Places the delay selector and then the title block into a header block
// whose routine starts at byte `routineStart` (16 for PC-1600, 0 for PokEmul).
void patchRoutine(std::string& headerBlock, std::size_t routineStart,
                  std::string_view delaySelector, std::string_view titleTokens);

// The routine's absolute operands (routine offsets of their low bytes). The
// ROM entries 0112h, 0109h and 00EBh are not among them: they never move.
inline constexpr std::size_t kRelocatedOperands[] = {1, 5, 11, 19, 38, 44, 51, 83};

// Moves the routine's absolute operands by (address - 80C5h), so that the
// routine runs where the file is loaded. The routine starts at byte
// `routineStart` of the header block (16 for PC-1600, 0 for PokEmul). The
// operands are taken from the template, so relocating twice does not add
// up. At 80C5h the routine is as assembled.
void relocateRoutine(std::string& headerBlock, std::size_t routineStart, std::uint16_t address);

} // namespace conversion

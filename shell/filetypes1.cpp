#include "filetypes1.h"

#include <optional>

namespace FileTypes1 {
namespace {
std::optional<fw::FileType> binary;
} // namespace

void _Initialize()
{
    fw::FileType type;
    type.displayName = "Untitled";
    type.extensions = ".bin";
    type.macType = "BIN";
    type.macCreator = "";
    type.mimeType = "";
    type.imported = false;
    type.conformsTo = "";
    type.identifier = "io.github.klangpresse.klangpresse-Untitled";
    binary = type;
    // The first filter text registers the type with the platform layer.
    (void)binary->filterText();
}

const fw::FileType* Binary() { return binary ? &*binary : nullptr; }

} // namespace FileTypes1

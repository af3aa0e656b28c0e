#include "filetype.h"

#include <string_view>

namespace fw {

namespace {

// ".bin;.dat" becomes "*.bin *.dat".
std::string patterns(std::string_view extensions)
{
    std::string result;
    while (!extensions.empty()) {
        const std::size_t end = extensions.find(';');
        std::string_view extension = extensions.substr(0, end);
        extensions = end == std::string_view::npos ? std::string_view() : extensions.substr(end + 1);
        if (extension.starts_with('.'))
            extension.remove_prefix(1);
        if (extension.empty())
            continue;
        if (!result.empty())
            result += ' ';
        result += "*.";
        result += extension;
    }
    return result.empty() ? std::string("*") : result;
}

} // namespace

std::string FileType::filterText() const
{
    // Qt has no registry of an application's own file types to announce this
    // one to: its file dialogs need nothing but the filter text, and the
    // desktop learns of file types from installed MIME descriptions.
    return displayName + " (" + patterns(extensions) + ")";
}

} // namespace fw

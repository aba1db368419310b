/*
 * Reads a tar image held in memory. `forEachFile` walks it header by header, and both `measure`
 * and `extractAll` run on that walk, so they see the same files. What the walk leaves over tells
 * `extractAll` whether the archive came to a proper end. `isTar` stands apart and tests the first
 * header's checksum.
 */
#include "Classes/state/TarUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/io/Files.h"

namespace {

constexpr std::size_t kBlockBytes = 512;
// The length is given because the zero byte belongs to the magic, and a view made from the literal
// alone would stop before it.
constexpr std::string_view kUstar{"ustar\0", 6};

/// A stretch of a header block.
struct Field {
    std::size_t offset;
    std::size_t size;

    std::string_view in(std::string_view header) const { return header.substr(offset, size); }
};

constexpr Field kName{0, 100};
constexpr Field kSize{124, 12};
constexpr Field kChecksum{148, 8};
constexpr Field kType{156, 1};
constexpr Field kMagic{257, 6};

/// 0 when the field holds no digits. Twelve octal digits cannot overflow.
std::uint64_t readOctal(std::string_view field) {
    field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
    std::uint64_t value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value, 8);
    return value;
}

std::string nameIn(std::string_view header) {
    const std::string_view field = kName.in(header);
    // A name that fills all 100 bytes has no zero byte; `find` then gives `npos` and the whole
    // field is taken.
    return std::string(field.substr(0, field.find('\0')));
}

bool isRegularFile(std::string_view header) {
    const char type = kType.in(header).front();
    return type == '\0' || type == '0';
}

bool staysInside(const std::string& name) {
    // The added slashes let one search find ".." as a first, middle or last part: "../a" and
    // "a/.." are refused, while "a..b" passes.
    return !name.starts_with('/') && ('/' + name + '/').find("/../") == std::string::npos;
}

/// Calls `visit(name, bytes)` for each regular file whose name stays inside the target, and gives what
/// follows the last entry.
template <class Visit>
std::string_view forEachFile(std::string_view image, Visit visit) {
    while (image.size() >= kBlockBytes && kMagic.in(image) == kUstar) {
        const std::uint64_t size = readOctal(kSize.in(image));
        // The loop condition keeps this subtraction from wrapping. An entry cut short stays in the
        // rest, header included, so `extractAll` reports it as incomplete.
        if (size > image.size() - kBlockBytes) break;
        if (const std::string name = nameIn(image); isRegularFile(image) && staysInside(name))
            visit(name, image.substr(kBlockBytes, size));
        // One header block, then the content rounded up to whole blocks: 700 bytes take 1 + 2
        // blocks, or 1536 bytes. Skipped entries are stepped over in the same way.
        const std::size_t blocks = 1 + (size + kBlockBytes - 1) / kBlockBytes;
        image.remove_prefix(std::min(blocks * kBlockBytes, image.size()));
    }
    return image;
}

}  // namespace

bool TarUtils::isTar(std::string_view image) {
    if (image.size() < kBlockBytes) return false;
    const std::string_view header = image.substr(0, kBlockBytes);
    const std::string_view checksum = kChecksum.in(header);
    // The checksum counts its own field as eight spaces, so the field's bytes are taken out and
    // 256 is added. A block of zeros therefore fails: it reads 0 but needs 256.
    return readOctal(checksum) == _calcAsciiSum(header) - _calcAsciiSum(checksum) + kChecksum.size * ' ';
}

TarUtils::Contents TarUtils::measure(std::string_view image) {
    Contents contents;
    forEachFile(image, [&](const std::string&, std::string_view bytes) {
        ++contents.files;
        contents.bytes += bytes.size();
    });
    return contents;
}

TarUtils::Extraction TarUtils::extractAll(std::string_view image, std::string directory) {
    if (!engine::files().createDirectory(directory)) return {.complete = false};
    if (!directory.ends_with('/')) directory += '/';

    Extraction result;
    const std::string_view rest = forEachFile(image, [&](const std::string& name, std::string_view bytes) {
        if (engine::files().write(directory + name, bytes)) {
            ++result.files;
        } else {
            // One failed write does not stop the others.
            result.complete = false;
        }
    });
    // Bytes are summed unsigned, so only zeros give 0. An image that stops right after its last
    // entry leaves nothing to sum and passes too.
    const bool endedProperly = _calcAsciiSum(rest.substr(0, kBlockBytes)) == 0;
    if (!endedProperly) result.complete = false;
    return result;
}

unsigned TarUtils::_calcAsciiSum(std::string_view bytes) {
    unsigned sum = 0;
    for (const char byte : bytes) sum += static_cast<unsigned char>(byte);
    return sum;
}

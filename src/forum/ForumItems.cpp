/*
 * Cuts tab-separated entry lines into fields and builds the requests that concern them. Fields and
 * Decimal do the parsing for OfferedFileOf, and Decimal alone serves AreaOfText. The request
 * builders hand back a filled ServerRequest and send nothing themselves.
 */
#include "forum/ForumItems.h"

#include <system_error>
#include <vector>

#include "platform/BitmapIds.h"

namespace vnt {

namespace {

constexpr std::uint8_t UploadCommentTag = 5;

// Starts with one empty field and keeps empty ones between neighbouring tabs, so a missing value
// does not shift the fields after it.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

// Skips leading spaces and stops at the first non-digit: " 12 KB" gives 12, while empty text or
// "-5" gives 0.
std::int64_t Decimal(const std::string& text) {
    std::int64_t value = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    // The bound is tested before a digit is added, so the value stays under about 1.1e13 and
    // cannot overflow 64 bits.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < (1LL << 40); ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

} // namespace

OfferedFile OfferedFileOf(const std::string& line) {
    const std::vector<std::string> fields = Fields(line);
    OfferedFile file;
    if (fields.size() > 2)
        file.size = static_cast<std::int32_t>(Decimal(fields[2]));
    if (fields.size() > 3)
        file.name = fields[3];
    return file;
}

std::string DownloadQuestion(const std::string& name) {
    return "Il file \"" + name + "\" verr\xE0 scaricato da Varneta da parte del Gestore trasferimenti.";
}

std::uint32_t AreaOfText(const std::string& areaText) {
    return static_cast<std::uint32_t>(Decimal(areaText));
}

std::uint32_t EntryPicture(std::int32_t picture) {
    return picture == 0 ? bitmaps::DefaultEntry : static_cast<std::uint32_t>(picture);
}

ServerRequest ItemInfoRequest(std::uint32_t number) {
    ServerRequest request;
    request.name = request::GetItemInfo;
    request.command = "GETITEMINFO " + std::to_string(number);
    return request;
}

std::optional<ServerRequest> MakeUploadRequest(std::uint32_t forumId, std::uint16_t area,
                                               const std::string& comment,
                                               const std::filesystem::path& file) {
    // The error code overloads report a missing file here instead of throwing.
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || !std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    ServerRequest upload;
    upload.name = request::Upload;
    upload.file = file;
    // A 10-byte comment with a 200-byte file gives a total of 210. The name goes without its
    // folder.
    upload.command = "UPLOAD " + std::to_string(forumId) + " " + std::to_string(area) + " " +
                             std::to_string(comment.size() + size) + " " + file.filename().string();
    upload.data.push_back({UploadCommentTag, comment});
    upload.waitsForAnswer = false;
    return upload;
}

} // namespace vnt

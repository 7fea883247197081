#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "forms/script/ServerRequest.h"

namespace vnt {

// What a files or documents entry offers for download: the line's size
// (field 2) and file name (field 3).
struct OfferedFile {
    std::string name;
    std::int32_t size = 0;
};

OfferedFile OfferedFileOf(const std::string& line);
// "Il file "name" verrà scaricato da Varneta da parte del Gestore trasferimenti."
std::string DownloadQuestion(const std::string& name);
// A files entry's area text read as a decimal number ("07" is 7).
std::uint32_t AreaOfText(const std::string& areaText);
// Entries sent with picture 0 show the default entry picture.
std::uint32_t EntryPicture(std::int32_t picture);

// GETITEMINFO number.
ServerRequest ItemInfoRequest(std::uint32_t number);

// The UPLOAD request of a local file with its comment: the file, then the
// line "UPLOAD forum area total name", then the comment as data 5; total is
// the comment's length plus the file's size. None when the file cannot be
// found (the dialog refuses then).
std::optional<ServerRequest> MakeUploadRequest(std::uint32_t forumId, std::uint16_t area,
                                               const std::string& comment, const std::filesystem::path& file);

} // namespace vnt

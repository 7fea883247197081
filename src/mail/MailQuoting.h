#pragma once

#include <string>
#include <string_view>

namespace vnt {

// Reply quoting: every line of the answered text, wrapped at 72 characters,
// behind the author's initials and "> " (the initials of the dot-separated
// pieces of the name before the at sign: "anna.maria.bianchi@x" gives "AMB> ").
inline constexpr std::size_t QuotedLineWidth = 72;

std::string QuotePrefix(std::string_view sender);
std::string QuoteReplyText(std::string_view sender, std::string_view text);
// "RE: " before the subject unless it starts with exactly "RE: ".
std::string ReplySubject(std::string_view subject);

} // namespace vnt

#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

// The Italian help pages installed with the client (DataDirectory()/help):
// the contents in the order the index shows them, the page about each kind
// of window, and a search over the pages' text.
struct HelpPage {
    std::string_view file;
    std::string_view title; // CP1252
};

inline constexpr std::string_view HelpIndexPage = "index.html";
inline constexpr std::string_view UsingHelpPage = "uso-help.html";

std::span<const HelpPage> HelpContents();

// The page about a window, by the object or class names of the window and
// its ancestors (innermost first); the index when none has a page.
std::string_view HelpPageFor(const std::vector<std::string>& windowNames);

// The text of a page as CP1252, without tags, with the entities of the
// pages turned into their characters and runs of blanks made one.
std::string HelpPageText(std::string_view html);

// The pages whose title or text hold every word of the query, without
// regard to letter case, in the contents' order. An empty query finds nothing.
std::vector<HelpPage> SearchHelp(const std::filesystem::path& helpDirectory, std::string_view query);

} // namespace vnt

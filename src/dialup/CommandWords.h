#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vnt {

// A command line from the settings split into the program and its arguments,
// for starting it without a shell: words are separated by blanks or tabs, and
// double quotes group blanks into a word (a quote inside a word is taken
// literally when doubled). Nothing is expanded.
std::vector<std::string> SplitCommandWords(std::string_view line);

} // namespace vnt

#pragma once

namespace vnt {

class Prompts;

// The client's own file errors of the forum, with their titles and icons.
void ShowCannotOpenFile(Prompts& prompts);
void ShowCannotSaveFile(Prompts& prompts);

} // namespace vnt

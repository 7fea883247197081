#pragma once

#include "forms/script/OVocabulary.h"

namespace vnt {

// The vocabulary installed with the client, DataDirectory()/vocab.dat, read
// once when the program starts. A missing or damaged file is logged in the
// script category; the entries read before the damage are kept.
OVocabulary LoadInstalledVocabulary();

} // namespace vnt

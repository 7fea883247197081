#pragma once

#include "platform/Document.h"

namespace vnt {

// The document of a mail message window: the message itself lives in the
// window's form; closing never asks to save.
class CMailMessageDoc final : public CDocument {
public:
    static constexpr const char* Title = "Messaggio di posta elettronica";

    bool OnNewDocument() override {
        SetTitle(Title);
        return CDocument::OnNewDocument();
    }
};

} // namespace vnt

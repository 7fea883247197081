#pragma once

#include <cstdint>
#include <string>

#include "platform/CommandTarget.h"

namespace vnt {

class CDocument;
class CObject;

// How a frame is asked to appear; each frame kind may overrule it (the
// mailbox frame always stays minimised, primary services always maximised).
enum class ShowCommand { Hide, Normal, Minimized, MinimizedNoActivate, Maximized };

// One view of a document, inside its frame. The user interface implements it;
// the document keeps a list of its views and tells them about changes.
class DocumentView : public CommandTarget {
public:
    ~DocumentView() override;

    CDocument* GetDocument() const { return m_document; }

    // The document changed; hint and object say what (hint 0: everything).
    virtual void OnUpdate(std::intptr_t hint, CObject* object) = 0;
    // Once, after the document is initialised and before the frame is shown.
    virtual void OnInitialUpdate() {}
    virtual void ActivateFrame(ShowCommand show) = 0;
    virtual void OnTitleChanged(const std::string& title) { (void)title; }
    // Destroys the frame holding the view. Must leave the document at once
    // (Detach) even when the widgets themselves go later.
    virtual void DestroyFrame() = 0;

    // Called by CDocument::AddView/RemoveView only.
    void AttachTo(CDocument* document) { m_document = document; }

protected:
    // Leaves the document; a view being destroyed calls this first.
    void Detach();

private:
    CDocument* m_document = nullptr;
};

} // namespace vnt

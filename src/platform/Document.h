#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CommandTarget.h"

namespace vnt {

class CDocTemplate;
class CObject;
class DocumentView;

// The data behind one window, shown by one or more views. Documents belong
// to their template; closing one destroys its frames and then the document
// itself, so nothing may touch it after OnCloseDocument.
class CDocument : public CommandTarget {
public:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    ~CDocument() override;

    CDocTemplate* GetDocTemplate() const { return m_template; }
    const std::string& GetTitle() const { return m_title; }
    // Also shown by the views' frames.
    virtual void SetTitle(std::string title);

    void AddView(DocumentView& view);
    void RemoveView(DocumentView& view);
    const std::vector<DocumentView*>& Views() const { return m_views; }
    DocumentView* FirstView() const { return m_views.empty() ? nullptr : m_views.front(); }

    // Tells every view but sender (which made the change itself).
    void UpdateAllViews(DocumentView* sender, std::intptr_t hint = 0, CObject* object = nullptr);

    // A new document is being opened: false refuses it (it is then closed).
    // The default empties the contents and clears the modified flag.
    virtual bool OnNewDocument();
    // Frees what the document holds; called on new and on close.
    virtual void DeleteContents() {}
    // Whether the user may close a frame of this document; a document that
    // must stay (mailbox, download manager) minimises the frame and says no.
    virtual bool CanCloseFrame() { return true; }
    // Destroys every frame, empties the document and removes it from its
    // template, which deletes it.
    virtual void OnCloseDocument();
    // A view's frame went away; the document closes when it was the last.
    void OnViewFrameClosed(DocumentView& view);

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Called by CDocTemplate only.
    void SetDocTemplate(CDocTemplate* docTemplate) { m_template = docTemplate; }

private:
    CDocTemplate* m_template = nullptr;
    std::string m_title;
    std::vector<DocumentView*> m_views;
    bool m_modified = false;
    bool m_closing = false;
};

} // namespace vnt

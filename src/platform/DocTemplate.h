#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

class CDocTemplate;
class CDocument;

// Made by the user interface: creates the frame and view of one window kind
// for a new document and adds the view to it. False when it cannot.
class FrameFactory {
public:
    virtual ~FrameFactory() = default;
    virtual bool CreateFrame(CDocTemplate& docTemplate, CDocument& document) = 0;
};

// One window kind: a document class, a frame and a view. The template owns
// its open documents, in the order they were opened, and opens new ones:
// document, then frame and view, then OnNewDocument, then the first showing.
class CDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;

    // resourceId: the template's string resource; kind: the document kind the
    // application knows it by; documentName: the default title's stem.
    CDocTemplate(unsigned resourceId, int kind, std::string documentName, DocumentFactory documents,
                 FrameFactory* frames = nullptr);
    ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    unsigned ResourceId() const { return m_resourceId; }
    int Kind() const { return m_kind; }
    const std::string& DocumentName() const { return m_documentName; }
    void SetFrameFactory(FrameFactory* frames) { m_frames = frames; }

    // Opens a new document with its frame; the frame is shown (normally,
    // or as its kind insists) when visible, else left hidden. Null when the
    // document, the frame or OnNewDocument fails; nothing stays open then.
    CDocument* OpenNewDocument(bool visible);
    CDocument* FirstDocument() const { return m_documents.empty() ? nullptr : m_documents.front().get(); }
    // The first open document, or a new visible one when there is none.
    CDocument* FirstOrNewDocument();
    std::vector<CDocument*> Documents() const;
    bool Contains(const CDocument& document) const;

    // Destroys the document (called from CDocument::OnCloseDocument).
    void RemoveDocument(CDocument& document);
    // Closes every document, as at the end of the run.
    void CloseAllDocuments();

private:
    unsigned m_resourceId;
    int m_kind;
    std::string m_documentName;
    DocumentFactory m_factory;
    FrameFactory* m_frames;
    std::vector<std::unique_ptr<CDocument>> m_documents;
    int m_untitledCount = 0;
};

// The document name of a template string resource: its second
// '\n'-separated field ("\nForum\nForum Document\n..." gives "Forum").
std::string DocumentNameFromResource(std::string_view resourceText);

} // namespace vnt

/*
 * Keeps the list of downloads in memory and mirrors its persistent items in a list file. The
 * AddItem variants end in one full overload that stores the item, writes it to the file if needed
 * and notifies the views, which act on the hint they receive. RemoveItem undoes both the memory
 * and the file part, and LoadList brings the stored entries back through the same path. While it
 * exists as a new document, it is also registered with the shared CurrentTarget.
 */
#include "download/CDloadDoc.h"

#include "forms/model/CurrentTarget.h"
#include "platform/DocumentView.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace vnt {

CDloadDoc::CDloadDoc(std::filesystem::path listFile, CurrentTarget& target, Prompts& prompts)
    : m_list(std::move(listFile)), m_target(target), m_prompts(prompts) {}

CDloadDoc::~CDloadDoc() {
    // The target was given this pointer in OnNewDocument and must drop it before the document is
    // gone.
    m_target.Forget(this);
}

bool CDloadDoc::OnNewDocument() {
    SetTitle(Title);
    if (!CDocument::OnNewDocument())
        return false;
    m_target.Set(this, TargetKind::DownloadManager);
    return true;
}

void CDloadDoc::DeleteContents() {
    // Clears memory only; the entries in the list file stay and can be loaded again.
    m_items.clear();
}

// Refuses every request to close the frame and minimises the views' frames instead, so the
// document and its items stay alive.
bool CDloadDoc::CanCloseFrame() {
    for (DocumentView* view : Views())
        view->ActivateFrame(ShowCommand::Minimized);
    return false;
}

void CDloadDoc::AddItem(std::uint32_t id, const std::string& name, std::int32_t origin, std::int32_t size,
                        DloadSection section, bool persistent, bool showWhenReceived,
                        const std::string& note) {
    auto item = std::make_unique<ODloadItem>();
    item->id = id;
    item->name = name;
    item->origin = origin;
    item->size = size;
    item->section = section;
    item->persistent = persistent;
    item->showWhenReceived = showWhenReceived;
    item->note = note;
    // The reference stays valid after the move and when the vector grows, because the item itself
    // lives on the heap and only its owning pointer moves.
    ODloadItem& added = *item;
    m_items.push_back(std::move(item));
    // Written first: a view may start the download, and the entry must be on
    // disk before its file begins to arrive.
    if (persistent)
        m_list.Write(added);
    UpdateAllViews(nullptr, HintNewItem, &added);
}

void CDloadDoc::AddItem(std::int32_t id, const std::string& name, std::int32_t origin, std::int32_t size) {
    AddItem(static_cast<std::uint32_t>(id), name, origin, size, DloadSection::Files, true, false, {});
}

void CDloadDoc::AddOfferedFile(std::int32_t id, const std::string& name, std::int32_t size,
                               bool showWhenReceived) {
    AddItem(static_cast<std::uint32_t>(id), name, dload::OriginOfferedFile, size, DloadSection::Files, true,
            showWhenReceived, {});
}

void CDloadDoc::AddMailItem(std::uint32_t id, const std::string& name, std::int32_t size,
                            bool showWhenReceived) {
    AddItem(id, name, dload::OriginMail, size, DloadSection::Mail, true, showWhenReceived, {});
}

// An id alone does not identify an item, since the origin must match too; the first match is
// returned. The document keeps ownership, so the pointer is valid only until the item is removed.
ODloadItem* CDloadDoc::FindItem(std::uint32_t id, std::int32_t origin) {
    for (const auto& item : m_items)
        if (item->Matches(id, origin))
            return item.get();
    return nullptr;
}

void CDloadDoc::RemoveItem(std::uint32_t id, std::int32_t origin) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (!(*it)->Matches(id, origin))
            continue;
        // The file entry goes first because it is looked up through the item, which the erase
        // below destroys. Returning at once also avoids using the iterator that the erase
        // invalidates.
        if ((*it)->persistent)
            m_list.Erase(**it);
        m_items.erase(it);
        return;
    }
}

void CDloadDoc::LoadList() {
    // Entries of the Items section are passed over. The others are added as persistent, so each is
    // written to the list again, and none is marked to be shown on arrival.
    for (const ODloadItem& item : m_list.Load())
        if (item.section != DloadSection::Items)
            AddItem(item.id, item.name, item.origin, item.size, item.section, true, false, {});
}

void CDloadDoc::Restart() {
    m_paused = true;
    if (IsHeldByUser())
        return;
    UpdateAllViews(nullptr, HintResume);
}

bool CDloadDoc::SaveModified(WindowHandle owner) {
    // Anything still listed makes the user confirm, whether or not it is being transferred. Only
    // Yes lets the caller go on.
    if (m_items.empty())
        return true;
    MessageBoxRequest question;
    question.owner = owner;
    question.text = LoadString(ids::TransferRunning);
    question.icon = PromptIcon::Stop;
    question.buttons = PromptButtons::YesNo;
    return m_prompts.ShowMessage(question) == PromptAnswer::Yes;
}

} // namespace vnt

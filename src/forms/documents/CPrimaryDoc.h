#pragma once

#include <cstdint>
#include <string>

#include "forms/documents/NavigationContext.h"
#include "forms/run/DocumentOperations.h"
#include "platform/Document.h"
#include "widgets/OListEntry.h"

namespace vnt {

// The primary services window's document (kind 5). The server fills its
// view's services and announcements lists (action 5012 "SERVICES" and
// "NWS"); double clicks on them and the subject buttons ask the server for a
// service. It becomes the interpreter's target when opened, and its window
// cannot be closed, only minimised.
class CPrimaryDoc final : public CDocument, public PrimaryServicesDocument {
public:
    static constexpr const char* Title = "Servizi primari";

    enum class List { Services, News };

    // The two lists, as the document's first view holds them.
    class Lists {
    public:
        virtual ~Lists() = default;
        virtual void AddLine(List list, const std::string& text, const OListEntry& entry) = 0;
        virtual void ClearLines(List list) = 0;
        // The entry of a line; null for -1 or a line that is not there.
        virtual const OListEntry* Entry(List list, int index) const = 0;
    };

    explicit CPrimaryDoc(NavigationContext context);
    ~CPrimaryDoc() override;

    bool OnNewDocument() override;
    // Minimises the frames and refuses.
    bool CanCloseFrame() override;

    // A line for the first view: entry kind := picture, or the default entry
    // picture when it is 0. Nothing happens while there is no view.
    void AddService(const std::string& text, std::int32_t number, std::int32_t picture,
                    const std::string& label) override;
    void AddNews(const std::string& text, std::int32_t number, std::int32_t picture,
                 const std::string& label) override;

    // Empties both lists: the server fills them afresh with the main form.
    void ClearServerLines();

    // "GO <label>" for a services line; false when there is no such line or nothing was sent.
    bool OpenService(int index);
    // "GETITEM <number>" for an announcements line; the same result.
    bool OpenNews(int index);
    // Runs the client script of a subject button; false for an unknown id.
    bool RunSubject(std::uint32_t buttonId);

private:
    Lists* FirstLists() const;
    void Add(List list, const std::string& text, std::int32_t number, std::int32_t picture,
             const std::string& label);

    NavigationContext m_context;
};

} // namespace vnt

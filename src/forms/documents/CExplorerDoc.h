#pragma once

#include <cstdint>
#include <string>

#include "forms/documents/NavigationContext.h"
#include "forms/run/DocumentOperations.h"
#include "platform/Document.h"
#include "widgets/COutlineItem.h"

namespace vnt {

// The service navigator "Girovia" (kind 7): a tree of the service's areas,
// fetched level by level into its view's outline list. The server adds nodes
// (action 5051); a double click on a folder without children asks for them,
// on a folder with children collapses or expands it, on any other node goes
// to it. The tree is lost with the window.
class CExplorerDoc final : public CDocument, public NavigatorDocument {
public:
    static constexpr const char* Title = "Girovia";

    // What a double click did.
    enum class Activation { Nothing, Retrieve, Toggle, Go };

    // The outline list of the document's first view.
    class Outline {
    public:
        virtual ~Outline() = default;
        // A node at level after line afterIndex (-1: a new line at the end).
        virtual void Insert(int afterIndex, const std::string& text, std::uint32_t picture, int level,
                            std::uint32_t number) = 0;
        virtual void InsertChild(std::uint32_t parentNumber, const std::string& text, std::uint32_t picture,
                                 std::uint32_t number) = 0;
        // The node of a line; null for -1 or a line that is not there.
        virtual const COutlineItem* GetItem(int index) const = 0;
        virtual bool Contains(std::uint32_t number) const = 0;
        virtual int LineCount() const = 0;
        virtual void Toggle(int index) = 0;
    };

    explicit CExplorerDoc(NavigationContext context);
    ~CExplorerDoc() override;

    bool OnNewDocument() override;

    // A node below the node numbered parentNumber, or at the top level when
    // it is 0. Nothing happens while there is no view, nor for a node the
    // tree has already: asking for a level again never copies it.
    void AddNode(const std::string& text, std::int32_t number, std::int32_t parentNumber,
                 std::int32_t picture) override;
    // The double click on line index (the selection; -1 when there is none).
    // Retrieve and Go are reported also when the request was refused.
    Activation Activate(int index);

    static bool IsFolderPicture(std::uint32_t picture);
    // Whether the tree holds any node yet.
    bool HasTree() const;

private:
    Outline* FirstOutline() const;

    NavigationContext m_context;
};

} // namespace vnt

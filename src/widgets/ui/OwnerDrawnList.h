#pragma once

#include <QListView>

#include <vector>

#include "widgets/ui/ListBitmaps.h"

namespace vnt {

class LinesItemModel;

// The common part of the client's owner-drawn list boxes: a list view of
// fixed 16-pixel rows over a plain lines model, with the list box's selection
// calls. Row indexes are the model's line indexes; -1 means none. Return
// (and Space in a single selection) on the current line is a double click.
class OwnerDrawnList : public QListView {
    Q_OBJECT
public:
    static constexpr int RowHeight = 16;

    enum class Selection { Single, Multiple, Extended };
    void SetSelection(Selection mode);

    int GetCount() const;
    // The selected line (in a multiple selection the current one when it is
    // selected, else the first selected), or -1.
    int GetCurSel() const;
    // Selects only index and makes it current; -1 clears the selection.
    void SetCurSel(int index);
    bool GetSel(int index) const;
    void SetSel(int index, bool selected);
    // The selected lines in ascending order.
    std::vector<int> GetSelItems() const;

Q_SIGNALS:
    void SelectionChanged();
    void DoubleClicked(int index);

protected:
    explicit OwnerDrawnList(QWidget* parent);
    // Takes the model (parented to the list) and follows its rows.
    void AttachModel(LinesItemModel* model);
    // Lets go of the model before the plain list it reads is destroyed;
    // derived destructors call it first.
    void DetachModel();
    ListBitmaps& Bitmaps() { return m_bitmaps; }

private:
    ListBitmaps m_bitmaps;
    LinesItemModel* m_model = nullptr;
};

} // namespace vnt

/*
 * Presents a Qt list view as a list box whose calls speak of row numbers instead of model indexes.
 * A derived class hands its model over with AttachModel, after which changes of the view's
 * selection model are passed on as SelectionChanged, and DetachModel undoes this. Mouse and
 * keyboard activation both end in DoubleClicked. The selection calls can be made without a model:
 * they then return -1, false or an empty list, or do nothing.
 */
#include "widgets/ui/OwnerDrawnList.h"

#include <QItemSelectionModel>

#include <algorithm>

#include "widgets/ui/KeyActivation.h"
#include "widgets/ui/LinesItemModel.h"

namespace vnt {

OwnerDrawnList::OwnerDrawnList(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT DoubleClicked(index.row());
    });
    new KeyActivation(*this, [this] { Q_EMIT DoubleClicked(currentIndex().row()); });
}

void OwnerDrawnList::AttachModel(LinesItemModel* model) {
    model->setParent(this);
    m_model = model;
    setModel(model);
    // setModel gives the view a fresh selection model, so this connection must come after it; made
    // earlier, it would miss the model in use.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Q_EMIT SelectionChanged(); });
}

void OwnerDrawnList::DetachModel() {
    // The view lets go before the delete, so it is never left with a dying model. Clearing the
    // pointer afterwards makes a second call harmless.
    setModel(nullptr);
    delete m_model;
    m_model = nullptr;
}

void OwnerDrawnList::SetSelection(Selection mode) {
    switch (mode) {
    case Selection::Single:
        setSelectionMode(QAbstractItemView::SingleSelection);
        break;
    case Selection::Multiple:
        setSelectionMode(QAbstractItemView::MultiSelection);
        break;
    case Selection::Extended:
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        break;
    }
}

int OwnerDrawnList::GetCount() const {
    return model() ? model()->rowCount() : 0;
}

int OwnerDrawnList::GetCurSel() const {
    if (!selectionModel())
        return -1;
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid() && selectionModel()->isSelected(current))
        return current.row();
    const std::vector<int> selected = GetSelItems();
    return selected.empty() ? -1 : selected.front();
}

void OwnerDrawnList::SetCurSel(int index) {
    if (!selectionModel())
        return;
    if (index < 0 || index >= GetCount()) {
        // Only the selection goes; the current index stays where it was.
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex row = model()->index(index, 0);
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    scrollTo(row);
}

bool OwnerDrawnList::GetSel(int index) const {
    if (!selectionModel() || index < 0 || index >= GetCount())
        return false;
    return selectionModel()->isSelected(model()->index(index, 0));
}

void OwnerDrawnList::SetSel(int index, bool selected) {
    if (!selectionModel() || index < 0 || index >= GetCount())
        return;
    // Changes this one line and leaves the other selected lines and the current index alone.
    selectionModel()->select(model()->index(index, 0),
                             selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

std::vector<int> OwnerDrawnList::GetSelItems() const {
    std::vector<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    // The selection model lists indexes in no promised row order; GetCurSel relies on the lowest
    // being first.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace vnt

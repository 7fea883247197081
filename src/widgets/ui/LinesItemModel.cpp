#include "widgets/ui/LinesItemModel.h"

#include "platform/qt/QtText.h"

namespace vnt {

LinesItemModel::LinesItemModel(CountFunction count, TextFunction text, QObject* parent)
    : QAbstractListModel(parent), m_count(std::move(count)), m_text(std::move(text)) {}

int LinesItemModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_count();
}

QVariant LinesItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return ToQString(m_text(index.row()));
    return {};
}

void LinesItemModel::LinesAboutToBeInserted(int first, int last) {
    beginInsertRows(QModelIndex(), first, last);
}

void LinesItemModel::LinesInserted() {
    endInsertRows();
}

void LinesItemModel::LinesAboutToBeRemoved(int first, int last) {
    beginRemoveRows(QModelIndex(), first, last);
}

void LinesItemModel::LinesRemoved() {
    endRemoveRows();
}

void LinesItemModel::LineChanged(int index) {
    const QModelIndex changed = this->index(index);
    Q_EMIT dataChanged(changed, changed);
}

void LinesItemModel::LinesAboutToBeReset() {
    beginResetModel();
}

void LinesItemModel::LinesReset() {
    endResetModel();
}

} // namespace vnt

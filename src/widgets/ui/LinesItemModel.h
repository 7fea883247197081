#pragma once

#include <QAbstractListModel>

#include <functional>
#include <string>

#include "widgets/LineListObserver.h"

namespace vnt {

// Shows the lines of a plain list model to a Qt view: one row per line, the
// line's text as display text. It observes the model, so rows, selection and
// scrolling follow every insertion and removal.
class LinesItemModel : public QAbstractListModel, public LineListObserver {
public:
    using CountFunction = std::function<int()>;
    using TextFunction = std::function<std::string(int)>;

    LinesItemModel(CountFunction count, TextFunction text, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void LinesAboutToBeInserted(int first, int last) override;
    void LinesInserted() override;
    void LinesAboutToBeRemoved(int first, int last) override;
    void LinesRemoved() override;
    void LineChanged(int index) override;
    void LinesAboutToBeReset() override;
    void LinesReset() override;

private:
    CountFunction m_count;
    TextFunction m_text;
};

} // namespace vnt

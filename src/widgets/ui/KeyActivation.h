#pragma once

#include <QObject>

#include <functional>

class QAbstractItemView;

namespace vnt {

// Makes Return and Enter on a list act as a double click on its current
// entry, and Space too while the list selects single lines (in a multiple
// selection Space keeps its meaning of selecting). A current line not yet
// selected is selected first. The keys are taken, so a dialog's default
// button does not act a second time.
class KeyActivation : public QObject {
public:
    KeyActivation(QAbstractItemView& view, std::function<void()> activate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView& m_view;
    std::function<void()> m_activate;
};

} // namespace vnt

#pragma once

#include <QColor>
#include <QWidget>

namespace vnt {

// A percentage bar drawn in place of a dialog's static control: a black
// frame, the filled part in the bar colour, and the "%3d%%" text drawn in
// swapped colours over the filled and the empty part.
class CProgressStatic : public QWidget {
    Q_OBJECT
public:
    explicit CProgressStatic(QWidget* parent = nullptr);

    // Takes the place of control (same parent, same layout slot or geometry)
    // and hides it; false when control is null or has no parent.
    bool Attach(QWidget* control, int range, QColor bar = QColor(0, 0, 255),
                QColor text = QColor(255, 255, 255));
    // Positions above the range are cut to the range.
    void SetPos(int position);

    int Range() const { return m_range; }
    int Position() const { return m_position; }
    // The text as drawn: " 25%".
    QString Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int EffectiveRange() const { return m_range == 0 ? 1 : m_range; }

    int m_range = 100;
    int m_position = 0;
    QColor m_bar{0, 0, 255};
    QColor m_text{255, 255, 255};
};

} // namespace vnt

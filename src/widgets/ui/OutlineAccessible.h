#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <map>

namespace vnt {

class COutlineListBox;

// What a screen reader hears of an outline list: a tree whose children are
// its lines, each a tree item with its level and whether it can open and is
// open ("folder, collapsed, level 2"). Installed for every COutlineListBox.
void InstallOutlineAccessible();

class OutlineAccessible : public QAccessibleWidget {
public:
    explicit OutlineAccessible(COutlineListBox* list);
    ~OutlineAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    COutlineListBox* List() const;
    // Lines come and go with every expansion: their interfaces are made again.
    void ForgetRows();

    mutable std::map<int, QAccessible::Id> m_rows;
    QObject m_guard;
};

class OutlineRowAccessible : public QAccessibleInterface {
public:
    OutlineRowAccessible(COutlineListBox* list, int row);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override;

    int Row() const { return m_row; }
    // The node's depth below the root: 1 for the top lines.
    int Level() const;

private:
    QPointer<COutlineListBox> m_list;
    int m_row;
};

} // namespace vnt

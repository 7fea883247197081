#pragma once

#include <cstdint>
#include <string>

#include "forum/ForumRefresh.h"
#include "widgets/ui/CTabView.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vnt {

class CForumDoc;
class CForumView;
class CPictureButton;
struct ForumWindowContext;

// "&Generale": the forum's title, last visit and rights, the area choice
// and the date filter. Choosing either refreshes the whole window with one
// request for files, documents and message headers; "Policy" asks for the
// forum's rules and the action button runs the forum's own command.
class CForumOptions final : public CTabPage {
    Q_OBJECT
public:
    CForumOptions(ForumWindowContext& context, QWidget* parent = nullptr);

    void SetForumView(CForumView* view) { m_view = view; }
    void OnInitialUpdate() override;

    void AddArea(const std::string& name, std::int32_t number);
    void Refresh();
    void SelectFilter(DateFilter filter);

    // The selected area's name and number; empty and 0 without one.
    std::string SelectedAreaText() const;
    std::uint32_t SelectedAreaNumber() const;

    QComboBox* AreaList() const { return m_areas; }
    QComboBox* FilterList() const { return m_filter; }
    QLineEdit* DateEdit() const { return m_date; }
    QPushButton* ActionButton() const { return m_action; }
    QLabel* Heading() const { return m_heading; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CForumDoc* Document() const;
    void OnAreaChanged();
    void OnFilterChanged();
    void AskPolicy();

    ForumWindowContext& m_context;
    CForumView* m_view = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_areaLabel = nullptr;
    QComboBox* m_areas = nullptr;
    QComboBox* m_filter = nullptr;
    QLabel* m_lastVisit = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLineEdit* m_date = nullptr;
    QPushButton* m_action = nullptr;
    QLabel* m_rights[3] = {};
    QPushButton* m_policy = nullptr;
    CPictureButton* m_close = nullptr;
    std::string m_dateOnFocus;
    bool m_filling = false;
};

} // namespace vnt

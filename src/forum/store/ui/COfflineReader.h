#pragma once

#include <functional>

#include "forum/store/OfflineReaderModel.h"
#include "platform/qt/ViewWidget.h"

class QComboBox;
class QLabel;

namespace vnt {

class COfflineReaderDoc;
class COutlineListBox;
class CPictureButton;
class Prompts;

// The offline reader's view (form 226) of its document's downloaded-message
// file: forum and area lists, the area's messages as threads with their
// count, and the picture buttons read, delete and close. Its initial update
// fills the lists; reading hands the message to showMessage (the forum
// message dialog). Once it has left its document it does nothing.
class COfflineReader final : public ViewWidget {
    Q_OBJECT
public:
    static constexpr int ForumListId = 1045;
    static constexpr int AreaListId = 1030;
    static constexpr int MessageListId = 1058;
    static constexpr int CountId = 1110;
    static constexpr int ReadId = 1003;
    static constexpr int DeleteId = 1056;
    static constexpr int CloseId = 1015;
    static constexpr int UnusedId = 1085;

    COfflineReader(Prompts& prompts, std::function<void(const StoredMessage&)> showMessage,
                   QWidget* parent = nullptr);
    ~COfflineReader() override;

    void OnInitialUpdate() override;

    // The document's file, or null once the view has left it.
    OfflineReaderModel* Model() const;
    QComboBox* ForumList() const { return m_forums; }
    QComboBox* AreaList() const { return m_areas; }
    COutlineListBox* MessageList() const { return m_list; }
    QLabel* Count() const { return m_count; }
    CPictureButton* Button(int id) const;

    void ReadSelected();
    void DeleteSelected();
    void OnDoubleClick(int index);
    // Closes the window's frame, after the handler that asked has returned.
    void CloseWindow();

private:
    void FillForums();
    void FillAreas();
    void FillMessages();

    Prompts& m_prompts;
    std::function<void(const StoredMessage&)> m_showMessage;
    QComboBox* m_forums = nullptr;
    QComboBox* m_areas = nullptr;
    COutlineListBox* m_list = nullptr;
    QLabel* m_count = nullptr;
    CPictureButton* m_read = nullptr;
    CPictureButton* m_delete = nullptr;
    CPictureButton* m_close = nullptr;
    CPictureButton* m_unused = nullptr;
    bool m_filling = false; // lists being refilled: their signals are not choices
};

} // namespace vnt

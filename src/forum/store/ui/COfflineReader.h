#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>

#include "forum/store/OfflineReaderModel.h"

class QComboBox;
class QLabel;

namespace vnt {

class COutlineListBox;
class CPictureButton;
class Prompts;

// The offline reader's window ("Lettura Messaggi Scaricati"): forum and area
// lists, the area's messages as threads with their count, and the picture
// buttons read, delete and close. It holds the downloaded-message file for its
// whole life. Reading hands the message to showMessage; without one it is
// shown in a plain read-only text window (the forum message dialog lives with
// the forum windows).
class COfflineReader final : public QWidget {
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

    COfflineReader(const std::filesystem::path& file, Prompts& prompts,
                   std::function<void(const StoredMessage&)> showMessage = {}, QWidget* parent = nullptr);
    ~COfflineReader() override;

    OfflineReaderModel& Model() { return m_model; }
    QComboBox* ForumList() const { return m_forums; }
    QComboBox* AreaList() const { return m_areas; }
    COutlineListBox* MessageList() const { return m_list; }
    QLabel* Count() const { return m_count; }
    CPictureButton* Button(int id) const;

    void ReadSelected();
    void DeleteSelected();
    void OnDoubleClick(int index);

Q_SIGNALS:
    void CloseRequested();

private:
    void FillForums();
    void FillAreas();
    void FillMessages();
    void ShowInTextWindow(const StoredMessage& message);

    OfflineReaderModel m_model;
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

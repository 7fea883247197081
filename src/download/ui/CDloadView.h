#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "download/DloadDisplay.h"
#include "download/DloadManager.h"
#include "platform/qt/ViewWidget.h"

class QLabel;

namespace vnt {

class CDloadDoc;
class CPictureButton;
class CPictureListBox;

// What the download manager window needs beyond its document; all of it
// outlives the window.
struct DloadViewServices {
    DownloadRequests& requests;
    Prompts& prompts;
    ProfileFile& settings;
    const Directories& directories;
    MainFrameIndicators* indicators = nullptr;
    std::function<void(const std::string& path, const std::string& extension)> viewFile;
};

// The download manager window (form 105): the list of entries with the file
// being fetched, its progress and the totals, and the picture buttons for
// file information and delete; resume and pause exist but are hidden. The
// window opens minimised, so its widgets are built when it is first seen
// or a line arrives; the figures shown before that wait in the view.
class CDloadView final : public ViewWidget, public DloadDisplay {
    Q_OBJECT
public:
    static constexpr int ListId = 1002;
    static constexpr int InformationId = 1010;
    static constexpr int DeleteId = 1056;
    static constexpr int ResumeId = 1011;
    static constexpr int PauseId = 1057;

    explicit CDloadView(DloadViewServices services, QWidget* parent = nullptr);
    ~CDloadView() override;

    void OnInitialUpdate() override;
    void OnUpdate(std::intptr_t hint, CObject* object) override;
    std::intptr_t OnWindowMessage(std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override;

    void AppendLine(const std::string& text) override;
    void RemoveLine(int index) override;
    void ShowRunningName(const std::string& name) override;
    void ShowPercentage(const std::string& percentage) override;
    void ShowRunningDetails(const std::string& details) override;
    void ShowTotals(int fileCount, int kilobyteTotal) override;

    DloadManager* Manager() const { return m_manager.get(); }
    CPictureListBox* List() const;
    CPictureButton* Button(int id) const;
    QLabel* RunningName() const;
    QLabel* Percentage() const;
    QLabel* RunningDetails() const;
    QLabel* FileCount() const;
    QLabel* KilobyteTotal() const;

private:
    WindowHandle Window() const;
    void BuildContents() override;
    // The figures below into the labels, once they exist.
    void ShowFigures();

    DloadViewServices m_services;
    std::unique_ptr<DloadManager> m_manager;
    CPictureListBox* m_list = nullptr;
    QLabel* m_running = nullptr;
    QLabel* m_percentage = nullptr;
    QLabel* m_details = nullptr;
    QLabel* m_fileCount = nullptr;
    QLabel* m_kilobytes = nullptr;
    CPictureButton* m_information = nullptr;
    CPictureButton* m_delete = nullptr;
    CPictureButton* m_resume = nullptr;
    CPictureButton* m_pause = nullptr;
    QString m_shownName;
    QString m_shownPercentage;
    QString m_shownDetails;
    QString m_shownFileCount;
    QString m_shownKilobytes;
};

} // namespace vnt

#pragma once

#include <filesystem>

#include "forum/store/OfflineReaderModel.h"
#include "platform/Document.h"

namespace vnt {

// The offline reader's document ("Lettura Messaggi Scaricati"). It holds the
// downloaded-message file open, exclusively, from its opening to its
// closing, so that "the reader is open" and "the file is taken" are one
// thing: compression, which needs the file, is allowed exactly while no such
// document exists. The view shows and edits the file through Model().
class COfflineReaderDoc final : public CDocument {
public:
    static constexpr const char* Title = "Lettura Messaggi Scaricati";

    explicit COfflineReaderDoc(std::filesystem::path file) : m_file(std::move(file)) {}

    // Opens the file; one that cannot be opened leaves the reader empty.
    bool OnNewDocument() override;
    // Releases the file.
    void DeleteContents() override { m_model.Close(); }

    OfflineReaderModel& Model() { return m_model; }
    const std::filesystem::path& File() const { return m_file; }

private:
    std::filesystem::path m_file;
    OfflineReaderModel m_model;
};

} // namespace vnt

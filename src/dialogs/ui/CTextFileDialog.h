#pragma once

#include <QDialog>
#include <filesystem>
#include <string>

namespace vnt {

// The text file dialog (template 224, "Licenza d'uso", "Welcome" for the
// welcome text): a file of the client directory shown whole, read-only,
// with "&Accetta" and "Annulla". A file that cannot be read leaves the box
// empty.
class CTextFileDialog : public QDialog {
    Q_OBJECT
public:
    CTextFileDialog(const std::filesystem::path& clientDirectory, const std::string& fileName,
                    QWidget* parent = nullptr);
};

} // namespace vnt

# Headers parsed once per group of targets built with the same flags. Parsing
# Qt's and the standard library's headers took four fifths of a library
# file's compile time (gcc -ftime-report over the sources); the lists hold
# the headers most of the sources include, never the project's own, so an
# edit of ours rebuilds no precompiled header.
set(ZIRCON_PCH_CORE
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QMap>
  <QRegularExpression> <QString> <QStringList> <QStringView>
  <algorithm> <array> <atomic> <cmath> <cstddef> <cstdint> <cstring> <functional> <limits>
  <map> <memory> <mutex> <optional> <set> <string> <utility> <vector>)
# The window's code adds the widgets most of its pages use.
set(ZIRCON_PCH_WIDGETS ${ZIRCON_PCH_CORE}
  <QAbstractTableModel> <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog>
  <QDialogButtonBox> <QFormLayout> <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMenu>
  <QMessageBox> <QPainter> <QPlainTextEdit> <QPushButton> <QSpinBox> <QSplitter> <QTabWidget>
  <QTableView> <QToolButton> <QTreeView> <QVBoxLayout> <QWidget>)
# The tests add the test framework and what their fixtures use.
set(ZIRCON_PCH_TESTS <gtest/gtest.h> ${ZIRCON_PCH_CORE}
  <QCoreApplication> <QProcess> <QTemporaryDir> <random> <thread>)

# The core libraries' header is made once, by zircon_layer_core, and read by
# every library with the same flags (the layers, the CLI's, the server's).
# Qt's keywords (slots, signals, emit) stay plain words there: none of them
# declares a signal, and the precompiled Qt headers would otherwise make the
# words macros in every file.
add_library(zircon_core_pch INTERFACE)
target_compile_definitions(zircon_core_pch INTERFACE QT_NO_KEYWORDS)
function(zircon_core_headers target)
  target_link_libraries(${target} PRIVATE zircon_core_pch)
  if(target STREQUAL "zircon_layer_core")
    target_precompile_headers(${target} PRIVATE ${ZIRCON_PCH_CORE})
  else()
    target_precompile_headers(${target} REUSE_FROM zircon_layer_core)
  endif()
endfunction()

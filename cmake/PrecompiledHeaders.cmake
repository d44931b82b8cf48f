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

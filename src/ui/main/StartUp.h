#pragma once
// The main window's start: the creation sequence, run while the window is
// built, and the start-up work its timer runs once shortly after the window
// is shown (the data files, the online lists, the batch switches, the
// draw-update question and the reference dialog).
#include <QString>
#include <QStringList>

namespace zircon {

class TFormMain;

class StartUp {
public:
    explicit StartUp(TFormMain& window);

    // The creation sequence, in its order; it ends by starting the timer.
    void create();
    // The start-up timer's work; it runs once, later calls do nothing.
    void run();
    // The start reached the ready state (no switch ended the program).
    bool done() const { return m_startupDone; }

    // What the start asks when `DownloadDrawsOnStart` is 0.
    static QString drawUpdateQuestion();
    // The start's one notice of the network failures (each an error text).
    static QString startNetworkNoticeText(const QStringList& failures);

private:
    // The creation sequence, in its order.
    void useMenuFontAndClearProxy();    // 1
    void hideSystemsTab();              // 2
    void clearCombinationLists();       // 3
    bool waitForPreviousCopy();         // 4
    void chooseLanguageAndHelp();       // 5
    void resetStateAndCreateViews();    // 6
    void restorePlacementAndKeys();     // 7
    void restoreListColumns();          // 8
    void applyPrefetchsInitRule();      // 9
    void loadConfiguration();           // 10
    void loadProxySettings();           // 11
    void registerStatistics();          // 12
    void fillStatisticChoosers();       // 13
    void startStartupTimer();           // 14

    // The start-up timer, in its order.
    void stopTimerAndSayInitialising();          // 1
    void reserveCombinationLists();              // 2
    void appendVersionToCaption();               // 3
    void resetDrawsOffset();                     // 4
    bool openStakesFile();                       // 5
    void loadDataFiles();                        // 6
    void generateInitialCombinations();
    void loadRatingsRegularsAndScript();
    void fillOnlineLists();                      // 7
    void attachRatingsSort();                    // 8
    bool runLoadOnly();                          // 9: true when the program ends
    bool checkForInstalledUpdate();              // 10
    bool runFullRecreate();                      // 11: true when the program ends
    bool createMissingPrefetchFiles();           // 12: true when the program ends
    void offerDrawDownload();                    // 13
    void showFirstRunDialog();                   // 14
    void openDocumentArgument();
    bool batchSwitch() const;

    TFormMain& m_w;
    bool m_startupRan = false;
    bool m_startupDone = false;
};

}  // namespace zircon

// `tolescope [FILE|FOLDER]`: where the window opens.
#include <QtTest>

#include "ui/start_arguments.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

// Gives ResolveStartPlace a folder, a file and a missing path, and checks that the outcome holds
// either a Place, split into Folder and FileName, or a Failure text.
class StartArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void folderOpensItself() {
        const std::string folder = FixtureFolder("shop").toStdString();
        const StartPlaceOutcome start = ResolveStartPlace(folder);
        // QVERIFY leaves the test when it fails, so the lines below never read an empty Place.
        QVERIFY(start.Place.has_value());
        // Canonical paths on both sides let two spellings of one folder, such as through a
        // symbolic link, compare equal.
        QCOMPARE(std::filesystem::canonical(start.Place->Folder), std::filesystem::canonical(folder));
        QVERIFY(start.Place->FileName.empty());
    }

    void fileOpensItsFolderAndIsChosen() {
        const StartPlaceOutcome start = ResolveStartPlace(FixtureFolder("shop").toStdString() + "/DIALOG.NC");
        QVERIFY(start.Place.has_value());
        QCOMPARE(start.Place->FileName, std::string("DIALOG.NC"));
        QCOMPARE(std::filesystem::canonical(start.Place->Folder),
                 std::filesystem::canonical(FixtureFolder("shop").toStdString()));
    }

    void missingPlaceIsTold() {
        const StartPlaceOutcome start = ResolveStartPlace("/no/such/place.nc");
        QVERIFY(!start.Place.has_value());
        // Only the path as given and the separator are fixed; the reason after them is free.
        QVERIFY(QString::fromStdString(start.Failure).startsWith("/no/such/place.nc : "));
    }
};

QTEST_MAIN(StartArgumentsTest)
#include "start_arguments_test.moc"

#pragma once

#include <QString>

// The setup assistant's texts that do not belong to one control's layout.
namespace SetupTexts {

// The shipped end-user licence agreement, from "LicenseAgreement.txt" in the Resources folder;
// a sentence that sends the user to reinstall the program when that file cannot be read.
QString LicenseAgreement();
// The sentence shown in place of an agreement that cannot be read.
inline const QString kLicenseAgreementUnavailable =
    QStringLiteral("The license agreement of this software could not be read. Please reinstall this product.");

// The page shown when the shipped release notes are missing or unreadable.
inline const QString kReleaseNotesUnavailablePage =
    QStringLiteral("<html><head><title></title></head><body>Release notes are unavailable.</body></html>");

// The question asked when the user closes the assistant before finishing it.
inline const QString kQuitQuestion = QStringLiteral("If you cancel setup this software will exit.");
inline const QString kQuitQuestionExplanation = QStringLiteral("Setup will resume next time this software is launched.");
inline const QString kQuitButtonCaption = QStringLiteral("Quit");
inline const QString kResumeButtonCaption = QStringLiteral("Resume Setup");

// The text the version label switches to when it is clicked.
inline const QString kEasterEgg = QStringLiteral("Kerfunkle! Easter-Egg Alert!");
// "Version " and the program's short version.
QString VersionText();

// The address of the maker's support page, which the help link shows and opens.
QString HelpAddress();

}  // namespace SetupTexts

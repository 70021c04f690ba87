// workspace/Pictures.h: the names of the pictures built into Pakstudio.exe (apps/pictures).
#pragma once

namespace workspace::pictures {

// The toolbar's buttons.
inline constexpr const char* kNew = "TB_NEW";
inline constexpr const char* kOpen = "TB_OPEN";
inline constexpr const char* kSave = "TB_SAVE";
inline constexpr const char* kBuild = "TB_BUILD";
inline constexpr const char* kBuildOne = "TB_BUILDONE";
inline constexpr const char* kBrowse = "TB_BROWSE";
inline constexpr const char* kRun = "TB_RUN";
inline constexpr const char* kAbout = "TB_ABOUT";
inline constexpr const char* kHelp = "TB_HELP";
inline constexpr const char* kExit = "TB_EXIT";
// The start page: its six link icons, the title bar's icon and the large picture.
inline constexpr const char* kLinkNew = "LINK_NEW";
inline constexpr const char* kLinkWizard = "LINK_WIZARD";
inline constexpr const char* kLinkOpen = "LINK_OPEN";
inline constexpr const char* kLinkBrowse = "LINK_BROWSE";
inline constexpr const char* kLinkAbout = "LINK_ABOUT";
inline constexpr const char* kLinkHelp = "LINK_HELP";
inline constexpr const char* kTitle = "TITLE";
inline constexpr const char* kStart = "START";
// A document window's logo, which opens its quick menu.
inline constexpr const char* kLogo = "LOGO";
// The distribution browser: its picture and the package icon of each entry.
inline constexpr const char* kBrowser = "BROWSER";
inline constexpr const char* kPackage = "PACKAGE";
// The new-script dialog's choices (the empty script has the toolbar's kNew).
inline constexpr const char* kNewWizard = "NEW_WIZARD";
inline constexpr const char* kNewExisting = "NEW_EXISTING";
// The options dialog's icon and its two frames' icons; the technical information's icon.
inline constexpr const char* kOptions = "OPTIONS";
inline constexpr const char* kLook = "LOOK";
inline constexpr const char* kWarnings = "WARNINGS";
inline constexpr const char* kTech = "TECH";
// The splash and about window's background and the globe by the web address.
inline constexpr const char* kSplash = "SPLASH";
inline constexpr const char* kGlobe = "GLOBE";
// The script wizard's picture column.
inline constexpr const char* kWizard = "WIZARD";

} // namespace workspace::pictures

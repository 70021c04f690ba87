// workspace/Pictures.h: the names of the pictures built into Pakstudio.exe (apps/pictures).
#pragma once

namespace workspace::pictures {

// The toolbar's buttons.
inline constexpr const char* kNew = "TB_NEW";
inline constexpr const char* kOpen = "TB_OPEN";
inline constexpr const char* kSave = "TB_SAVE";
inline constexpr const char* kBuild = "TB_BUILD";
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

} // namespace workspace::pictures

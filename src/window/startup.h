#pragma once
// The toolkit-free pieces of start-up.

#include <string>
#include <string_view>

namespace quenzar {

struct WindowLayout;

// The two fatal errors of start-up.
inline constexpr std::string_view kLayoutUnreadable = "载入窗口模板数据段出错!";
inline constexpr std::string_view kWindowNotCreated = "载入启动窗口失败";

// The text of the fatal error box (UTF-8): "运行时出错!", CR LF, CR LF,
// "错误信息：", the message, CR LF.
std::string fatalErrorText(std::string_view message);
inline constexpr std::string_view kFatalErrorTitle = "错误";

// What every front end checks and sets up before it builds its window: the
// layout must be there and pass its check (the broken rule goes to standard
// error, for whoever edited the layout), then the floating-point unit is put
// into its fixed state. Returns the fatal message to show, or an empty one
// when start-up goes on.
std::string_view prepareStartup(const WindowLayout* layout);

// Makes the folder of the running executable the working directory. The
// program reads no file, so a failure here changes nothing and is not reported.
void enterExecutableFolder();

}  // namespace quenzar

// What a screen reader (NVDA, Narrator) learns of the program through UI Automation,
// read from another process as they read it: the questionnaire window, the result
// window and the motto box, each as a Window element of the Qt framework named by its
// caption, served by the toolkit's provider in the windows platform plug-in.
//
// How far Wine 8.0 lets this go: its uiautomationcore reaches the provider of a window
// (UiaNodeFromHandle) and reads its properties (UiaGetPropertyValue), but walks no
// further. Tried from an MTA client thread (an STA one fared the same):
// UiaGetUpdatedCache with a children scope answers E_NOTIMPL; UiaNavigate to the first
// child and UiaFind over the descendants, each with a true condition and a cache
// request of name and control type, never return (waited 20 s); UiaNodeFromFocus and
// UiaHasServerSideProvider are unimplemented and abort; the COM client CUIAutomation is
// not registered. In-process, from a client thread of a Qt Test program beside the
// windows, UiaNavigate to the first child answers S_OK with no element, and UiaFind
// blocks the whole process. So the check boxes, buttons, labels and text boxes are read only
// through the toolkit's own accessibility interface (the widget tests), and this test
// reads the windows.
//   windows_uia_test <program.exe>
#include "WindowsDriver.h"

#include <ole2.h>

namespace {

constexpr auto StartLimit = std::chrono::seconds(30);

// UI Automation's property and control type identifiers, and its client calls, taken
// from uiautomationcore.dll at run time: MinGW's headers do not declare them.
constexpr int NamePropertyId = 30005;
constexpr int ControlTypePropertyId = 30003;
constexpr int FrameworkIdPropertyId = 30024;
constexpr long WindowControlTypeId = 50032;

using Node = void*;
using NodeFromHandle = HRESULT(WINAPI*)(HWND, Node*);
using GetPropertyValue = HRESULT(WINAPI*)(Node, int, VARIANT*);
using NodeRelease = BOOL(WINAPI*)(Node);

struct UiaClient {
    HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
    NodeFromHandle nodeFromHandle = Function<NodeFromHandle>("UiaNodeFromHandle");
    GetPropertyValue getPropertyValue = Function<GetPropertyValue>("UiaGetPropertyValue");
    NodeRelease nodeRelease = Function<NodeRelease>("UiaNodeRelease");

    template <class F> F Function(const char* name) const {
        return library ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                       : nullptr;
    }
    [[nodiscard]] bool Loaded() const { return nodeFromHandle && getPropertyValue && nodeRelease; }
};

std::wstring StringProperty(const UiaClient& uia, Node node, int property) {
    VARIANT value;
    VariantInit(&value);
    std::wstring text;
    if (SUCCEEDED(uia.getPropertyValue(node, property, &value)) && value.vt == VT_BSTR)
        text = value.bstrVal;
    VariantClear(&value);
    return text;
}

long IntProperty(const UiaClient& uia, Node node, int property) {
    VARIANT value;
    VariantInit(&value);
    long number = -1;
    if (SUCCEEDED(uia.getPropertyValue(node, property, &value)) && value.vt == VT_I4)
        number = value.lVal;
    VariantClear(&value);
    return number;
}

// The window's element: a Window of the Qt framework, named by its caption.
int CheckWindowElement(const UiaClient& uia, HWND window, const std::wstring& caption) {
    Node node = nullptr;
    if (FAILED(uia.nodeFromHandle(window, &node)) || node == nullptr)
        return Fail("no UI Automation element for \"" + Utf8(caption) + "\"");
    const std::wstring name = StringProperty(uia, node, NamePropertyId);
    const long type = IntProperty(uia, node, ControlTypePropertyId);
    const std::wstring framework = StringProperty(uia, node, FrameworkIdPropertyId);
    uia.nodeRelease(node);
    std::printf("element: name \"%s\", control type %ld, framework \"%s\"\n", Utf8(name).c_str(),
                type, Utf8(framework).c_str());
    int failures = 0;
    if (name != caption)
        failures += Fail("the element's name is not \"" + Utf8(caption) + "\"");
    if (type != WindowControlTypeId)
        failures += Fail("the element is not a Window (50032)");
    if (framework != L"Qt")
        failures += Fail("the element's framework is not Qt");
    return failures;
}

int ReadWindows(const char* path) {
    const UiaClient uia;
    if (!uia.Loaded())
        return Fail("uiautomationcore.dll lacks UiaNodeFromHandle, UiaGetPropertyValue or "
                    "UiaNodeRelease");
    Program program(path);
    if (!program.Started())
        return Fail("cannot start " + std::string(path));
    HWND main = nullptr;
    if (!WaitUntil([&] { return (main = WindowOf(program.Id(), L"Quelvane")) != nullptr; },
                   StartLimit))
        return Fail("no window titled \"Quelvane\" showed within 30 s");
    int failures = CheckWindowElement(uia, main, L"Quelvane");

    WaitUntil(
        [&] {
            SetForegroundWindow(main);
            return GetForegroundWindow() == main;
        },
        StepLimit);
    HWND result = nullptr;
    if (!WaitUntil(
            [&] {
                PressKey(VK_RETURN);
                return WaitUntil([&] { return (result = WindowOf(program.Id(), L"Resultado")); },
                                 std::chrono::milliseconds(500));
            },
            StepLimit))
        return failures + Fail("Enter opened no result window");
    failures += CheckWindowElement(uia, result, L"Resultado");
    PostMessageW(result, WM_CLOSE, 0, 0);
    if (!WaitUntil([&] { return !IsWindowVisible(result); }, StepLimit))
        return failures + Fail("the result window did not close");

    // The motto box, from a double click on the status bar at the window's foot.
    RECT client{};
    GetClientRect(main, &client);
    const POINT statusBar{client.right / 2, client.bottom - Scaled(9, SystemDpi())};
    HWND motto = nullptr;
    if (!WaitUntil(
            [&] {
                ClickAt(main, statusBar);
                ClickAt(main, statusBar);
                return WaitUntil(
                    [&] { return (motto = WindowOf(program.Id(), L"Quelvane", main)); },
                    std::chrono::milliseconds(500));
            },
            StepLimit))
        return failures + Fail("a double click on the status bar showed no motto box");
    failures += CheckWindowElement(uia, motto, L"Quelvane");
    PressKey(VK_RETURN);
    if (!WaitUntil([&] { return !IsWindowVisible(motto); }, StepLimit))
        failures += Fail("Enter did not close the motto box");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const int result = DriverMain(argc, argv, ReadWindows,
                                  "both windows and the motto box read through UI Automation");
    CoUninitialize();
    return result;
}

// uia_tree <title>: reads the UI Automation tree of the top-level window titled <title> as a
// Windows screen reader's client does, through the node API of uiautomationcore.dll
// (UiaNodeFromHandle, UiaNavigate, UiaGetPropertyValue), and prints one line per element below
// the window, depth first: its depth, its control type's name, its automation id and its name,
// separated by tabs. Exits with 1 if there is no such window or the API fails.
#include "find_window_win.h"

#include <cstdio>
#include <cwchar>
#include <string>
#include <windows.h>

namespace {

// MinGW-w64 has neither the declarations nor an import library of the node API: it is bound at
// run time, with the types of the Windows SDK's UIAutomationCoreApi.h.
using Node = void*;
struct Condition
{
    int type; // ConditionType_True = 0
};
struct CacheRequest
{
    Condition* viewCondition;
    int scope; // TreeScope_Element = 1
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    int elementMode; // AutomationElementMode_Full = 1
};
using NodeFromHandle = HRESULT(WINAPI*)(HWND, Node*);
using Navigate = HRESULT(WINAPI*)(Node, int, Condition*, CacheRequest*, SAFEARRAY**, BSTR*);
using GetPropertyValue = HRESULT(WINAPI*)(Node, int, VARIANT*);
using NodeFromVariant = HRESULT(WINAPI*)(VARIANT*, Node*);
using NodeRelease = BOOL(WINAPI*)(Node);

constexpr int FirstChild = 3;
constexpr int NextSibling = 1;
constexpr int ControlTypeProperty = 30003;
constexpr int NameProperty = 30005;
constexpr int AutomationIdProperty = 30011;

struct Api
{
    NodeFromHandle nodeFromHandle;
    Navigate navigate;
    GetPropertyValue getPropertyValue;
    NodeFromVariant nodeFromVariant;
    NodeRelease nodeRelease;
};

const char* ControlTypeName(int id)
{
    static const char* const names[] = {
        "Button",      "Calendar",    "CheckBox",  "ComboBox",     "Edit",     "Hyperlink",
        "Image",       "ListItem",    "List",      "Menu",         "MenuBar",  "MenuItem",
        "ProgressBar", "RadioButton", "ScrollBar", "Slider",       "Spinner",  "StatusBar",
        "Tab",         "TabItem",     "Text",      "ToolBar",      "ToolTip",  "Tree",
        "TreeItem",    "Custom",      "Group",     "Thumb",        "DataGrid", "DataItem",
        "Document",    "SplitButton", "Window",    "Pane",         "Header",   "HeaderItem",
        "Table",       "TitleBar",    "Separator", "SemanticZoom", "AppBar"};
    const int index = id - 50000;
    return index >= 0 && index < static_cast<int>(sizeof names / sizeof *names) ? names[index]
                                                                                : "Unknown";
}

std::string Utf8(const wchar_t* text)
{
    if (!text) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string Text(const Api& api, Node node, int property)
{
    VARIANT value;
    VariantInit(&value);
    std::string text;
    if (SUCCEEDED(api.getPropertyValue(node, property, &value)) && value.vt == VT_BSTR) {
        text = Utf8(value.bstrVal);
    }
    VariantClear(&value);
    return text;
}

int Integer(const Api& api, Node node, int property)
{
    VARIANT value;
    VariantInit(&value);
    int number = 0;
    if (SUCCEEDED(api.getPropertyValue(node, property, &value)) && value.vt == VT_I4) {
        number = value.lVal;
    }
    VariantClear(&value);
    return number;
}

// The node that UiaNavigate returns, from the first cell of its cached data; null at the end.
Node Step(const Api& api, Node from, int direction)
{
    Condition all{0};
    CacheRequest request{&all, 1, nullptr, 0, nullptr, 0, 1};
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    Node to = nullptr;
    if (SUCCEEDED(api.navigate(from, direction, &all, &request, &data, &structure)) && data) {
        LONG at[2] = {0, 0};
        VARIANT cell;
        VariantInit(&cell);
        if (SUCCEEDED(SafeArrayGetElement(data, at, &cell))) {
            api.nodeFromVariant(&cell, &to);
        }
        VariantClear(&cell);
    }
    if (data) {
        SafeArrayDestroy(data);
    }
    SysFreeString(structure);
    return to;
}

void Walk(const Api& api, Node parent, int depth)
{
    for (Node child = Step(api, parent, FirstChild); child;) {
        std::printf(
            "%d\t%s\t%s\t%s\n", depth, ControlTypeName(Integer(api, child, ControlTypeProperty)),
            Text(api, child, AutomationIdProperty).c_str(), Text(api, child, NameProperty).c_str());
        std::fflush(stdout);
        if (depth < 8) {
            Walk(api, child, depth + 1);
        }
        Node next = Step(api, child, NextSibling);
        api.nodeRelease(child);
        child = next;
    }
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        std::fputws(L"usage: uia_tree <title>\n", stderr);
        return 2;
    }
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    if (!core) {
        std::fputws(L"uia_tree: no uiautomationcore.dll\n", stderr);
        return 1;
    }
    // Through void*: GetProcAddress's own function type is none of these.
    const auto bind = [core](const char* name) {
        return reinterpret_cast<void*>(GetProcAddress(core, name));
    };
    const Api api{reinterpret_cast<NodeFromHandle>(bind("UiaNodeFromHandle")),
                  reinterpret_cast<Navigate>(bind("UiaNavigate")),
                  reinterpret_cast<GetPropertyValue>(bind("UiaGetPropertyValue")),
                  reinterpret_cast<NodeFromVariant>(bind("UiaHUiaNodeFromVariant")),
                  reinterpret_cast<NodeRelease>(bind("UiaNodeRelease"))};
    if (!api.nodeFromHandle || !api.navigate || !api.getPropertyValue || !api.nodeFromVariant ||
        !api.nodeRelease) {
        std::fputws(L"uia_tree: uiautomationcore.dll lacks the node API\n", stderr);
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HWND window = FindWindowTitled(argv[1]);
    Node root = nullptr;
    if (!window || FAILED(api.nodeFromHandle(window, &root)) || !root) {
        std::fwprintf(stderr, L"uia_tree: no UI Automation element for a window titled %ls\n",
                      argv[1]);
        return 1;
    }
    std::printf("0\t%s\t%s\t%s\n", ControlTypeName(Integer(api, root, ControlTypeProperty)),
                Text(api, root, AutomationIdProperty).c_str(),
                Text(api, root, NameProperty).c_str());
    Walk(api, root, 1);
    api.nodeRelease(root);
    CoUninitialize();
    return 0;
}

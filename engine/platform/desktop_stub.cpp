// Keeps the desktop backend library non-empty while backends are added.
namespace eng::detail { int desktopBackendLinked = 1; }

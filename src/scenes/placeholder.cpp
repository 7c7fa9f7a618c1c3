// Scene builders live in this folder.
namespace scenes {}

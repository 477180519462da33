// Links a rules or data library whole without Qt Widgets: a widget used in it fails the link.
int main() { return 0; }

// The program each game library is linked into whole, with nothing but the libraries it
// declares: it runs nothing, the link itself is the check.
int main() { return 0; }

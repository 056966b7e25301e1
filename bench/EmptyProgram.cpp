// The start-up benchmark's floor: a program linked with the C++ library alone
// that does nothing.
int main() {
  return 0;
}

// The executable: a thin entry that hands over to the game.
int GameMain();

int main() {
    return GameMain();
}

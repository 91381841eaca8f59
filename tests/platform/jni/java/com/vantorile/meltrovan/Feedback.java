package com.vantorile.meltrovan;

// The screen that ends the game. It loads no library of its own: the activity's binds its method.
public class Feedback {
    public native void endGame();
}

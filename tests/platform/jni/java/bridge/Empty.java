package bridge;

// A class with none of the activity's methods.
public final class Empty {}

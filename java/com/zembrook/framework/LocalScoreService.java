package com.zembrook.framework;

import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.time.LocalDate;
import java.time.format.DateTimeParseException;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.regex.Pattern;

/**
 * The desktop's local score service: the player's sign-in, each leaderboard's best scores with
 * the dates they were made, and each achievement's progress, kept in {@value #FILE_NAME} in the
 * game's data folder.
 *
 * <p>The file is text, one entry a line, after the header line {@value #HEADER}:
 * <pre>
 *   signed-in yes|no
 *   score ID SCORE YYYY-MM-DD
 *   achievement ID PERCENT
 * </pre>
 * It lives outside the game and may be damaged or edited, so it is read defensively: at most
 * {@value #MAX_FILE_BYTES} bytes are read, a file without the header counts as empty, and every
 * line that is too long or does not hold a valid entry (identifier of letters, digits, '_', '-'
 * and '.', a score from 0 up, a real date, a progress from 0 to 100) is skipped, and so is every
 * leaderboard and achievement beyond the first {@value #MAX_IDS}. At most {@value #BOARD_SIZE}
 * scores are kept per leaderboard. Every change writes the whole file atomically (a temporary file in the same
 * folder, forced to disk, then renamed over the old one), so a crash leaves the old file or the new
 * one, never half of one; a change that cannot be written is taken back and reported with an
 * exception, which the game's bridge counts as "not taken".
 *
 * <p>Called on the game thread; synchronized all the same, as the state is shared.
 */
final class LocalScoreService {
    static final String FILE_NAME = "scores.txt";
    static final String HEADER = "blixo-scores 1";
    static final int MAX_FILE_BYTES = 64 * 1024;
    static final int MAX_LINE_LENGTH = 200;
    static final int BOARD_SIZE = 10;
    static final int MAX_IDS = 64;
    static final float FULL_PROGRESS = 100.0f;
    private static final Pattern ID = Pattern.compile("[A-Za-z0-9_.-]{1,64}");

    /** One leaderboard entry. */
    static final class Entry {
        final int score;
        final LocalDate date;

        Entry(int score, LocalDate date) {
            this.score = score;
            this.date = date;
        }
    }

    /** Everything the file holds. */
    static final class State {
        boolean signedIn;
        final Map<String, List<Entry>> boards = new TreeMap<>();
        final Map<String, Float> achievements = new TreeMap<>();

        State copy() {
            State c = new State();
            c.signedIn = signedIn;
            for (Map.Entry<String, List<Entry>> board : boards.entrySet()) {
                c.boards.put(board.getKey(), new ArrayList<>(board.getValue()));
            }
            c.achievements.putAll(achievements);
            return c;
        }
    }

    private static Path sFolder;
    private static String sLeaderboardId;
    private static State sState = new State();

    private LocalScoreService() {}

    /** Reads the file of {@code folder} (null: keep nothing on disk); the game's board is {@code leaderboardId}. */
    static synchronized void start(Path folder, String leaderboardId) {
        sFolder = folder;
        sLeaderboardId = leaderboardId;
        sState = folder == null ? new State() : read(folder.resolve(FILE_NAME));
    }

    /** Posts the game's best score and then "achievements loaded" to the game thread. */
    static synchronized void reportLoaded() {
        final int best = bestOf(sLeaderboardId);
        DesktopSide.postToGameThread(() -> ScoreManager.onScoreLoaded(best));
        DesktopSide.postToGameThread(ScoreManager::onAchievementsLoaded);
    }

    static synchronized boolean isSignedIn() {
        return sState.signedIn;
    }

    /** Signs in (remembered in the file), then reports the loaded values again. */
    static synchronized void signIn() {
        if (!sState.signedIn) {
            change(s -> s.signedIn = true);
        }
        reportLoaded();
    }

    static synchronized void submitScore(String id, int score) {
        if (!isValidId(id)) throw new IllegalArgumentException("not a leaderboard identifier");
        if (score < 0) throw new IllegalArgumentException("a score below 0");
        final LocalDate today = LocalDate.now();
        change(s -> addScore(s, id, score, today));
    }

    static synchronized int getScore(String id) {
        return isValidId(id) ? bestOf(id) : 0;
    }

    static synchronized void setProgression(String id, float progress) {
        if (!isValidId(id)) throw new IllegalArgumentException("not an achievement identifier");
        if (Float.isNaN(progress)) return;
        final float clamped = Math.max(0.0f, Math.min(FULL_PROGRESS, progress));
        Float known = sState.achievements.get(id);
        if (known != null && known >= clamped) return;
        change(s -> s.achievements.put(id, clamped));
    }

    static synchronized float getProgression(String id) {
        Float known = isValidId(id) ? sState.achievements.get(id) : null;
        return known == null ? 0.0f : known;
    }

    /** Posts the game's leaderboard, best first, to the game thread's leaderboard view. */
    static synchronized void showLeaderboard() {
        List<Entry> board = sState.boards.getOrDefault(sLeaderboardId == null ? "" : sLeaderboardId, List.of());
        final int[] scores = new int[board.size()];
        final String[] dates = new String[board.size()];
        for (int i = 0; i < board.size(); ++i) {
            scores[i] = board.get(i).score;
            dates[i] = board.get(i).date.toString();
        }
        DesktopSide.postToGameThread(() -> DesktopSide.showLeaderboard(scores, dates));
    }

    /** Posts every known achievement's progress to the game thread's achievements view. */
    static synchronized void showAchievements() {
        final String[] ids = sState.achievements.keySet().toArray(new String[0]);
        final float[] percents = new float[ids.length];
        for (int i = 0; i < ids.length; ++i) percents[i] = sState.achievements.get(ids[i]);
        DesktopSide.postToGameThread(() -> DesktopSide.showAchievements(ids, percents));
    }

    private interface Change {
        void apply(State state);
    }

    /** Applies {@code change}, writes the file, and takes the change back when it cannot be written. */
    private static void change(Change change) {
        State before = sState.copy();
        change.apply(sState);
        if (sFolder == null) return;
        try {
            write(sFolder.resolve(FILE_NAME), format(sState));
        } catch (IOException | RuntimeException e) {
            sState = before;
            DesktopSide.log("cannot write the score file: " + e.getMessage());
            throw new IllegalStateException("the score file cannot be written", e);
        }
    }

    private static void addScore(State state, String id, int score, LocalDate date) {
        List<Entry> board = state.boards.get(id);
        if (board == null) {
            board = new ArrayList<>();
            state.boards.put(id, board);
        }
        for (Entry entry : board) {
            if (entry.score == score) return;
        }
        board.add(new Entry(score, date));
        board.sort((a, b) -> a.score != b.score ? Integer.compare(b.score, a.score) : a.date.compareTo(b.date));
        while (board.size() > BOARD_SIZE) board.remove(board.size() - 1);
    }

    private static int bestOf(String id) {
        List<Entry> board = id == null ? null : sState.boards.get(id);
        return board == null || board.isEmpty() ? 0 : board.get(0).score;
    }

    static boolean isValidId(String id) {
        return id != null && ID.matcher(id).matches();
    }

    /** The state of the file at {@code path}; empty when it is missing, unreadable or not ours. */
    static State read(Path path) {
        byte[] bytes;
        try (InputStream in = Files.newInputStream(path)) {
            bytes = in.readNBytes(MAX_FILE_BYTES);
        } catch (NoSuchFileException e) {
            return new State();
        } catch (IOException | SecurityException e) {
            DesktopSide.log("cannot read the score file: " + e.getMessage());
            return new State();
        }
        return parse(new String(bytes, StandardCharsets.US_ASCII));
    }

    /** The state the text of a score file holds; see the class comment for what is skipped. */
    static State parse(String text) {
        State state = new State();
        String[] lines = text.split("\n", -1);
        if (lines.length == 0 || !lines[0].strip().equals(HEADER)) return state;
        for (int i = 1; i < lines.length; ++i) {
            String line = lines[i].strip();
            if (line.isEmpty() || line.length() > MAX_LINE_LENGTH) continue;
            String[] fields = line.split(" ");
            try {
                parseLine(state, fields);
            } catch (IllegalArgumentException | IllegalStateException | DateTimeParseException e) {
                // A damaged line is skipped; the others are kept.
            }
        }
        return state;
    }

    private static void parseLine(State state, String[] fields) {
        switch (fields[0]) {
            case "signed-in":
                if (fields.length == 2) state.signedIn = fields[1].equals("yes");
                break;
            case "score":
                if (fields.length != 4 || !isValidId(fields[1])) return;
                int score = Integer.parseInt(fields[2]);
                if (score < 0) return;
                LocalDate date = LocalDate.parse(fields[3]);
                if (!state.boards.containsKey(fields[1]) && state.boards.size() >= MAX_IDS) return;
                addScore(state, fields[1], score, date);
                break;
            case "achievement":
                if (fields.length != 3 || !isValidId(fields[1])) return;
                float percent = Float.parseFloat(fields[2]);
                if (!(percent >= 0.0f && percent <= FULL_PROGRESS)) return;
                if (!state.achievements.containsKey(fields[1]) && state.achievements.size() >= MAX_IDS) return;
                state.achievements.merge(fields[1], percent, Math::max);
                break;
            default:
                break;
        }
    }

    static String format(State state) {
        StringBuilder out = new StringBuilder(HEADER).append('\n');
        out.append("signed-in ").append(state.signedIn ? "yes" : "no").append('\n');
        for (Map.Entry<String, List<Entry>> board : state.boards.entrySet()) {
            for (Entry entry : board.getValue()) {
                out.append("score ").append(board.getKey()).append(' ').append(entry.score).append(' ')
                        .append(entry.date).append('\n');
            }
        }
        for (Map.Entry<String, Float> achievement : state.achievements.entrySet()) {
            out.append("achievement ").append(achievement.getKey()).append(' ').append(achievement.getValue())
                    .append('\n');
        }
        return out.toString();
    }

    /** Writes {@code text} to {@code path} atomically: temporary file, forced to disk, renamed. */
    private static void write(Path path, String text) throws IOException {
        Path folder = path.getParent();
        Path temporary = Files.createTempFile(folder, "." + FILE_NAME, ".tmp");
        try {
            try (FileChannel channel = FileChannel.open(temporary, StandardOpenOption.WRITE,
                    StandardOpenOption.TRUNCATE_EXISTING)) {
                ByteBuffer buffer = ByteBuffer.wrap(text.getBytes(StandardCharsets.US_ASCII));
                while (buffer.hasRemaining()) channel.write(buffer);
                channel.force(true);
            }
            Files.move(temporary, path, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(temporary);
        }
    }
}
